#pragma once

#include <QFrame>
#include <QList>
#include <QString>

// A status bar of text panels side by side, the last reaching to the bar's right end;
// child controls such as a progress bar may sit on it.
class PanelStatusBar : public QFrame
{
    Q_OBJECT
public:
    PanelStatusBar(const QList<int> &panelWidths, QWidget *parent = nullptr);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const { return m_panels.at(panel).text; }
    // Within the bar; the last panel reaches to its right end.
    QRect panelRect(int panel) const;

    static constexpr int Height = 21;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Panel
    {
        int width;
        QString text;
    };
    QList<Panel> m_panels;
};
