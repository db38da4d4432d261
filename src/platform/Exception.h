#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The base error of the module. Handlers tell errors apart by their exact class, so every
// kind of error is a class of its own deriving from this one.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
