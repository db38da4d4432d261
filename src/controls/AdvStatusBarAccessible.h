#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class TAdvStatusBar;

// What a screen reader finds in a status bar: the bar, then one static text per panel named
// by the text the panel shows, then the bar's child controls (the progress bar).
class AdvStatusBarAccessible : public QAccessibleWidget
{
public:
    explicit AdvStatusBarAccessible(TAdvStatusBar *bar);
    ~AdvStatusBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The factory is installed while a status bar lives.
    static void barCreated();
    static void barDestroyed();

private:
    TAdvStatusBar *bar() const;
    int panelCount() const;

    mutable QHash<int, QAccessible::Id> m_panels;
};
