#include "platform/ui/GTDBForm.h"

#include "platform/ui/SystemFrame.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <cmath>

namespace {

int scaled(int value, double ratio)
{
    return static_cast<int>(std::lround(value * ratio));
}

QFont withPixelSize(QFont font, int pixels)
{
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

} // namespace

GTDBForm::GTDBForm(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    setObjectName(QStringLiteral("GTDBForm1"));
    form->installEventFilter(this);
}

void GTDBForm::create()
{
    if (client() != m_form)
        client()->installEventFilter(this);
    if (GTClientWidth > 0 && GTClientHeight > 0) {
        settleLayout();
        const QSize frame = m_form->size() - client()->size();
        setFormSize(QSize(GTClientWidth, GTClientHeight) + frame);
        settleLayout();
    }
    record();
    if (GTOnCreate)
        GTOnCreate();
}

QWidget *GTDBForm::client() const
{
    auto *mainWindow = qobject_cast<QMainWindow *>(m_form);
    return mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : m_form;
}

void GTDBForm::setFormSize(const QSize &size)
{
    if (m_form->minimumSize() == m_form->maximumSize())
        m_form->setFixedSize(size);
    else
        m_form->resize(size);
}

// A hidden window lays its client area out only when asked.
void GTDBForm::settleLayout()
{
    if (QLayout *layout = m_form->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void GTDBForm::setAlign(QWidget *control, Align align)
{
    m_aligns.insert(control, align);
}

void GTDBForm::setAutoSize(QWidget *control)
{
    m_autoSized.insert(control);
}

void GTDBForm::setFontFitter(QWidget *control, std::function<QFont(const QFont &)> fitter)
{
    m_fontFitters.insert(control, std::move(fitter));
}

void GTDBForm::setProportional(bool on)
{
    m_proportional = on;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(m_form)) {
        const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        area->setHorizontalScrollBarPolicy(policy);
        area->setVerticalScrollBarPolicy(policy);
    }
}

// The controls the window laid out: named widgets, not the parts Qt builds inside them.
// Pages are left to their stack, which sizes them.
QList<QWidget *> GTDBForm::designControls(QWidget *form)
{
    QList<QWidget *> result;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<QStackedWidget *>(w->parentWidget()))
            result.append(w);
    }
    return result;
}

void GTDBForm::record()
{
    m_designClient = client()->size();
    m_scaledClient = m_designClient;
    m_designs.clear();
    for (QWidget *w : designControls(client()))
        m_designs.append(designOf(w));
    for (QTabWidget *pages : client()->findChildren<QTabWidget *>())
        if (QTabBar *tabs = pages->tabBar())
            m_designs.append(
                {tabs, QRect(), QFontInfo(tabs->font()).pixelSize(), 0, Align::None, true});
}

GTDBForm::Design GTDBForm::designOf(QWidget *control) const
{
    Design d{control, control->geometry(), designFontPixels(control), 0,
             m_aligns.value(control, Align::None)};
    if (auto *table = qobject_cast<QTableView *>(control))
        d.headerFontPixels = QFontInfo(table->horizontalHeader()->font()).pixelSize();
    return d;
}

// A font of its own keeps its size; one inherited from a control scaled already has that
// control's design size.
int GTDBForm::designFontPixels(QWidget *control) const
{
    for (QWidget *w = control; w && w != client(); w = w->parentWidget()) {
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        for (const Design &d : m_designs)
            if (w != control && d.widget == w && !d.fontOnly)
                return d.fontPixels;
        break;
    }
    return QFontInfo(control->font()).pixelSize();
}

void GTDBForm::addControls(QWidget *part)
{
    const qsizetype first = m_designs.size();
    for (QWidget *w : designControls(part))
        m_designs.append(designOf(w));
    if (!m_scaledOnce)
        return;
    const double rx = double(m_scaledClient.width()) / m_designClient.width();
    const double ry = double(m_scaledClient.height()) / m_designClient.height();
    for (qsizetype i = first; i < m_designs.size(); ++i)
        scaleControl(m_designs[i], rx, ry);
    alignAll(part);
}

void GTDBForm::setOuterSize(const QSize &outerSize)
{
    m_outerSize = outerSize;
    m_frame = frameSize();
    setFormSize(outerSize - m_frame);
}

void GTDBForm::resizeForm(const QSize &outerSize)
{
    setOuterSize(outerSize);
    if (!m_form->isVisible()) {
        settleLayout();
        scale();
    }
}

// The system's frame, which on Windows has borders more than Qt's frame geometry.
QSize GTDBForm::frameSize() const
{
    return m_form->frameGeometry().size() - m_form->size() + SystemFrame::extraSize(*m_form);
}

// Only a change of the frame: a size set otherwise stands.
void GTDBForm::keepOuterSize()
{
    if (!m_outerSize.isValid() || frameSize() == m_frame)
        return;
    m_frame = frameSize();
    setFormSize(m_outerSize - m_frame);
}

void GTDBForm::scale()
{
    if (client()->size() != m_scaledClient || !m_scaledOnce)
        scaleAll();
}

// From the design, so scaling again at the same size changes nothing.
void GTDBForm::scaleAll()
{
    if (m_scaling || m_designClient.isEmpty())
        return;
    m_scaling = true;
    m_scaledOnce = true;
    m_scaledHidden = !client()->isVisible();
    m_scaledClient = client()->size();
    const double rx = double(m_scaledClient.width()) / m_designClient.width();
    const double ry = double(m_scaledClient.height()) / m_designClient.height();
    for (const Design &d : m_designs)
        if (d.widget)
            scaleControl(d, rx, ry);
    fitPages();
    alignAll(client());
    m_scaling = false;
    if (GTOnResize)
        GTOnResize();
}

void GTDBForm::scaleControl(const Design &d, double rx, double ry)
{
    const QRect g = d.geometry;
    if (!d.fontOnly)
        d.widget->setGeometry(scaled(g.x(), rx), scaled(g.y(), ry), scaled(g.width(), rx),
                              scaled(g.height(), ry));
    if (d.fontPixels > 0) {
        const QFont font = withPixelSize(d.widget->font(), scaled(d.fontPixels, ry));
        const auto fitter = m_fontFitters.constFind(d.widget);
        d.widget->setFont(fitter == m_fontFitters.constEnd() ? font : (*fitter)(font));
    }
    if (d.headerFontPixels > 0) {
        QHeaderView *header = static_cast<QTableView *>(d.widget.data())->horizontalHeader();
        header->setFont(withPixelSize(header->font(), scaled(d.headerFontPixels, ry)));
    }
    // Fonts grow with the height, widths with the width: the text would be cut off.
    if (m_autoSized.contains(d.widget))
        d.widget->resize(d.widget->sizeHint().width(), d.widget->height());
}

// A page control sizes only the page it shows; the others would keep the size they were
// made with until shown, and their controls would be laid out for that.
void GTDBForm::fitPages()
{
    for (QStackedWidget *stack : client()->findChildren<QStackedWidget *>()) {
        const QWidget *current = stack->currentWidget();
        for (int i = 0; current && i < stack->count(); ++i)
            stack->widget(i)->setGeometry(current->geometry());
    }
}

// Parents before their children: a page is sized before its status bar keeps to its edge.
void GTDBForm::alignAll(QWidget *parent)
{
    alignChildren(parent);
    for (QWidget *w : parent->findChildren<QWidget *>())
        alignChildren(w);
}

// Controls along an edge keep to it over the whole width or height; a filling control
// takes what is left.
void GTDBForm::alignChildren(QWidget *parent)
{
    QRect free = parent->rect();
    QWidget *client = nullptr;
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        switch (m_aligns.value(w, Align::None)) {
        case Align::Top:
            w->setGeometry(free.left(), free.top(), free.width(), w->height());
            free.setTop(free.top() + w->height());
            break;
        case Align::Bottom:
            w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
            free.setBottom(free.bottom() - w->height());
            break;
        case Align::Left:
            w->setGeometry(free.left(), free.top(), w->width(), free.height());
            free.setLeft(free.left() + w->width());
            break;
        case Align::Client:
            client = w;
            break;
        case Align::None:
            break;
        }
    }
    if (client)
        client->setGeometry(free);
}

void GTDBForm::keyDown(QKeyEvent *event)
{
    if (GTOnKeyDown)
        GTOnKeyDown(event);
}

bool GTDBForm::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden client area is scaled when asked and when the window is shown: the resizes
    // it was given come while it is being shown, before its page controls lay out pages.
    if (event->type() == QEvent::Resize && watched == client() && client()->isVisible())
        scale();
    if (watched != m_form)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        keepOuterSize();
        break;
    case QEvent::Show:
        if (static_cast<QShowEvent *>(event)->spontaneous())
            break;
        // Once, at the size the window shows with: a new frame has scaled it already.
        keepOuterSize();
        if (m_scaledHidden)
            scaleAll();
        else
            scale();
        if (GTOnShow)
            GTOnShow();
        break;
    case QEvent::WindowActivate:
        keepOuterSize();
        if (GTOnActivate)
            GTOnActivate();
        break;
    case QEvent::Close:
        if (!GTOnClose)
            break;
        GTOnClose(static_cast<QCloseEvent *>(event));
        return true;
    default:
        break;
    }
    return false;
}
