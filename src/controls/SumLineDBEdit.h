#pragma once

#include "controls/SumLineMarks.h"
#include "platform/ui/DataEdit.h"

#include <QColor>
#include <QString>
#include <optional>

// A data edit that draws the marks of a written-out sum on its parent: a line under itself
// and a sign to its right. The six properties are plain values: writing one repaints
// nothing, and it shows at the control's next paint. Each paint of the control takes the
// marks anew and has the parent repaint the old and the new ones; the parent draws them over
// its own painting (the control watches the parent's paint events). The sign's background
// is the colour of the last parent that was a form (a top-level window) or a panel (a QFrame
// whose objectName starts with "Panel_"; its colour is its palette's background-role
// colour); black before the control had such a parent.
class TDBLineEdit : public DataEdit
{
    Q_OBJECT
    Q_PROPERTY(int LineAfstand READ LineAfstand WRITE setLineAfstand)
    Q_PROPERTY(QString Sign READ Sign WRITE setSign)
    Q_PROPERTY(int SignSize READ SignSize WRITE setSignSize)
    Q_PROPERTY(int SignHeight READ SignHeight WRITE setSignHeight)
    Q_PROPERTY(QColor LineColor READ LineColor WRITE setLineColor)
    Q_PROPERTY(int LineDikte READ LineDikte WRITE setLineDikte)
public:
    explicit TDBLineEdit(QWidget *parent = nullptr);

    int LineAfstand() const { return m_settings.lineAfstand; }
    void setLineAfstand(int pixels) { m_settings.lineAfstand = pixels; }
    QString Sign() const { return m_settings.sign; }
    void setSign(const QString &sign) { m_settings.sign = sign; }
    int SignSize() const { return m_settings.signSize; }
    void setSignSize(int points) { m_settings.signSize = points; }
    int SignHeight() const { return m_settings.signHeight; }
    void setSignHeight(int pixels) { m_settings.signHeight = pixels; }
    QColor LineColor() const { return m_settings.lineColor; }
    void setLineColor(const QColor &color) { m_settings.lineColor = color; }
    int LineDikte() const { return m_settings.lineDikte; }
    void setLineDikte(int pixels) { m_settings.lineDikte = pixels; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool parentIsFormOrPanel() const;
    void showMarks(std::optional<SumLineMarks> marks);

    SumLineMarks::Settings m_settings{30, QString(),      10, 10, QColor(0xFF, 0xFF, 0xFF),
                                      1,  QColor(0, 0, 0)};
    std::optional<SumLineMarks> m_marks; // as taken at the last paint, drawn by the parent
    bool m_parentPainting = false;
};
