#include "host/GiftenCall.h"

#include "platform/Guard.h"
#include "window/Hoofd.h"

#include <QEventLoop>
#include <memory>

void GiftenCall::run(TDataModule1 &dataModule)
{
    // The window designates itself as Frm_Hoofd before its creation step runs.
    const auto window = std::make_unique<TFrm_Hoofd>(dataModule);
    QEventLoop loop;
    QObject::connect(window.get(), &TFrm_Hoofd::closed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec();
    // What the last events still had to report belongs to this call, not after it.
    Guard::deliverReports();
}
