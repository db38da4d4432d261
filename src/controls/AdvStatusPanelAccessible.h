#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TAdvStatusBar;

// One panel of a status bar for a screen reader: a static text named by what the panel
// shows (its text, or for an owner-drawn panel what the bar's spokenText gives), described
// by what the panel is for.
class AdvStatusPanelAccessible : public QAccessibleInterface
{
public:
    AdvStatusPanelAccessible(TAdvStatusBar *bar, int panel);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    QPointer<TAdvStatusBar> m_bar;
    int m_panel;
};
