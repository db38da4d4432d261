#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QtMessageHandler>

#include <memory>

// Qt's model tester on a model for the checker's lifetime. What the tester finds is kept, so a
// test asserts on it, instead of only printed; other messages go where they went before.
class ModelChecker
{
public:
    explicit ModelChecker(QAbstractItemModel *model);
    ~ModelChecker();
    ModelChecker(const ModelChecker &) = delete;
    ModelChecker &operator=(const ModelChecker &) = delete;

    // The tester's findings so far, one message each.
    const QStringList &failures() const { return m_failures; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text);

    static ModelChecker *s_active;
    QtMessageHandler m_previous;
    QStringList m_failures;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
