#include "window/ThresholdBarAccessible.h"

#include "window/ThresholdBar.h"

ThresholdBarAccessible::ThresholdBarAccessible(ThresholdBar *bar)
    : QAccessibleWidget(bar, QAccessible::Chart)
{
}

QString ThresholdBarAccessible::text(QAccessible::Text t) const
{
    // A screen reader over AT-SPI reads the description; the value is for those that ask.
    if (t == QAccessible::Value || t == QAccessible::Description)
        return static_cast<ThresholdBar *>(widget())->summary();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *ThresholdBarAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ThresholdBar"))
        return new ThresholdBarAccessible(static_cast<ThresholdBar *>(object));
    return nullptr;
}
