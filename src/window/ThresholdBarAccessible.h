#pragma once

#include <QAccessibleWidget>

class ThresholdBar;

// The threshold bar for a screen reader: a chart named by its accessible name, whose value
// is the bar's summary in words.
class ThresholdBarAccessible : public QAccessibleWidget
{
public:
    explicit ThresholdBarAccessible(ThresholdBar *bar);

    QString text(QAccessible::Text t) const override;

    static QAccessibleInterface *create(const QString &className, QObject *object);
};
