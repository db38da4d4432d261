#include "platform/ui/GTDBForm.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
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
    if (GTClientWidth > 0 && GTClientHeight > 0)
        m_form->resize(GTClientWidth, GTClientHeight);
    record();
    if (GTOnCreate)
        GTOnCreate();
}

void GTDBForm::setAlign(QWidget *control, Align align)
{
    m_aligns.insert(control, align);
}

void GTDBForm::setTag(QWidget *control, int tag)
{
    m_tags.insert(control, tag);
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
QList<QWidget *> GTDBForm::designControls(QWidget *form)
{
    QList<QWidget *> result;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QStackedWidget *>(w->parentWidget()))
            continue; // pages: their stack sizes them
        result.append(w);
    }
    return result;
}

void GTDBForm::record()
{
    m_designClient = m_form->size();
    m_scaledClient = m_designClient;
    m_designs.clear();
    for (QWidget *w : designControls(m_form)) {
        Design d{w, w->geometry(), QFontInfo(w->font()).pixelSize(), 0,
                 m_aligns.value(w, Align::None)};
        if (m_tags.value(w, 0) == IgnoreTag)
            d.fontPixels = 0;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (auto *table = view->findChild<QHeaderView *>())
                d.headerFontPixels = QFontInfo(table->font()).pixelSize();
        }
        m_designs.append(d);
    }
}

void GTDBForm::resizeForm(const QSize &size)
{
    m_form->resize(size);
    if (!m_form->isVisible())
        scale();
}

void GTDBForm::scale()
{
    if (m_scaling || m_designClient.isEmpty() || m_form->size() == m_scaledClient)
        return;
    m_scaling = true;
    m_scaledClient = m_form->size();
    const double rx = double(m_form->width()) / m_designClient.width();
    const double ry = double(m_form->height()) / m_designClient.height();
    for (const Design &d : m_designs)
        if (d.widget)
            scaleControl(d, rx, ry);
    alignChildren(m_form);
    for (const Design &d : m_designs)
        if (d.widget)
            alignChildren(d.widget);
    m_scaling = false;
    if (GTOnResize)
        GTOnResize();
}

void GTDBForm::scaleControl(const Design &d, double rx, double ry)
{
    const QRect g = d.geometry;
    d.widget->setGeometry(scaled(g.x(), rx), scaled(g.y(), ry), scaled(g.width(), rx),
                          scaled(g.height(), ry));
    if (d.fontPixels > 0)
        d.widget->setFont(withPixelSize(d.widget->font(), scaled(d.fontPixels, ry)));
    if (d.headerFontPixels > 0)
        if (auto *header = d.widget->findChild<QHeaderView *>())
            header->setFont(withPixelSize(header->font(), scaled(d.headerFontPixels, ry)));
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
            w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(),
                           w->height());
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
    if (watched != m_form)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (GTOnShow && !static_cast<QShowEvent *>(event)->spontaneous())
            GTOnShow();
        break;
    case QEvent::WindowActivate:
        if (GTOnActivate)
            GTOnActivate();
        break;
    case QEvent::Close:
        if (GTOnClose)
            GTOnClose(static_cast<QCloseEvent *>(event));
        break;
    case QEvent::Resize:
        scale();
        break;
    default:
        break;
    }
    return false;
}
