#pragma once

#include <QString>
#include <exception>

// The text a person is shown for an error: our own error's message; for any other exception
// its what(), read as UTF-8, the encoding of our sources and of our own errors' what().
QString exceptionText(const std::exception &error);
