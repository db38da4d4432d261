#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// Real input through the X server, as a person's keyboard and window switching give it:
// xdotool's key and type events go to the window that has the input focus.
namespace XInput {

bool available();
// Key names as xdotool knows them ("Delete", "Escape", "Next", "ctrl+Home"), separated by
// blanks, pressed one after the other.
void key(const QString &keys);
void type(const QString &text);
// Makes the X window active through the window manager, as a task bar does.
void activate(unsigned long window);
// A double click with the left button at a place in the window.
void doubleClick(unsigned long window, QPoint place);
// The first window whose title is exactly this, once there is one (0 after 20 seconds).
unsigned long findWindow(const QString &title);
// The window with the frame the window manager gave it, on the screen.
QRect frameGeometry(unsigned long window);

} // namespace XInput

// A window of another program: its own connection to the X server, so activating it takes
// the focus away from every window of this process.
class OtherProgramWindow
{
public:
    OtherProgramWindow();
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow &) = delete;
    OtherProgramWindow &operator=(const OtherProgramWindow &) = delete;

    unsigned long id() const { return m_window; }

private:
    void *m_display = nullptr;
    unsigned long m_window = 0;
};
