#include "host/GiftenCall.h"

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
}
