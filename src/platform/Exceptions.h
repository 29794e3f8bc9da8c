// The framework's exceptions. All derive from RuntimeException; none may cross into Qt (see Guard.h).
#pragma once

#include <QString>
#include <exception>
#include <string>

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0);

    const QString& Message() const { return mMessage; }
    int ErrorNumber() const { return mErrorNumber; }
    // The class name as the framework's unhandled-exception report shows it.
    virtual const char* typeName() const { return "RuntimeException"; }
    const char* what() const noexcept override { return mUtf8.c_str(); }

private:
    QString mMessage;
    int mErrorNumber;
    std::string mUtf8;
};

#define TABULON_DECLARE_EXCEPTION(Name)                                                                   \
    class Name : public RuntimeException {                                                               \
    public:                                                                                              \
        using RuntimeException::RuntimeException;                                                        \
        const char* typeName() const override { return #Name; }                                          \
    };

TABULON_DECLARE_EXCEPTION(NilObjectException)
TABULON_DECLARE_EXCEPTION(OutOfBoundsException)
TABULON_DECLARE_EXCEPTION(UnsupportedOperationException)
TABULON_DECLARE_EXCEPTION(InvalidArgumentException)
TABULON_DECLARE_EXCEPTION(DatabaseException)
TABULON_DECLARE_EXCEPTION(IOException)
TABULON_DECLARE_EXCEPTION(XmlException)
TABULON_DECLARE_EXCEPTION(UnsupportedFormatException)
// A cast to a class the object is not of.
TABULON_DECLARE_EXCEPTION(IllegalCastException)

#undef TABULON_DECLARE_EXCEPTION
