#pragma once

#include "platform/ui/KeyTravel.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Keyboard access to a window's menu bar: Alt pressed and released alone, or F10 alone,
// while the window has the focus. The handler runs once for each.
class MenuBarKeys : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    MenuBarKeys(QWidget &window, Handler handler);
    ~MenuBarKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInWindow(QObject *watched) const;

    QPointer<QWidget> m_window;
    Handler m_handler;
    bool m_altAlone = false;
    KeyTravel m_travel;
};
