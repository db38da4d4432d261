#pragma once

class QWidget;

// Focus moves that take effect after the current key has been handled: each is a queued
// invocation on the window.
class FocusMove
{
public:
    // To the next (previous) control of the window's tab order, counted from the control
    // that holds the focus; the only stop of the tab order keeps it. Dropped when the focus
    // has left that control before the move runs.
    static void queueNext(QWidget &window);
    static void queuePrevious(QWidget &window);

private:
    static void queue(QWidget &window, bool next);
    static void move(QWidget &window, bool next);
};
