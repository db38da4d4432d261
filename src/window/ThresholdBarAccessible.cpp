#include "window/ThresholdBarAccessible.h"

#include "window/ThresholdBar.h"

ThresholdBarAccessible::ThresholdBarAccessible(ThresholdBar *bar)
    : QAccessibleWidget(bar, QAccessible::Chart)
{
}

QString ThresholdBarAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return static_cast<ThresholdBar *>(widget())->summary();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *ThresholdBarAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ThresholdBar"))
        return new ThresholdBarAccessible(static_cast<ThresholdBar *>(object));
    return nullptr;
}
