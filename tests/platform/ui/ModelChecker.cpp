/*
 * Finds the running checker through one shared pointer, because Qt's message handler is a plain
 * function; so one checker may live at a time, and a finding is told by its category and severity.
 */
#include "ModelChecker.h"

#include <cstring>

ModelChecker *ModelChecker::s_active = nullptr;

ModelChecker::ModelChecker(QAbstractItemModel *model)
{
    s_active = this;
    m_previous = qInstallMessageHandler(record);
    // The tester checks the model at once and again after every change it announces.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelChecker::~ModelChecker()
{
    // The tester goes first, while its messages can still reach the list.
    m_tester.reset();
    qInstallMessageHandler(m_previous);
    s_active = nullptr;
}

void ModelChecker::record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool finding = type != QtDebugMsg && type != QtInfoMsg && context.category
                         && std::strcmp(context.category, "qt.modeltest") == 0;
    if (finding)
        s_active->m_failures.append(text);
    else
        s_active->m_previous(type, context, text);
}
