/*
 * Keeps a UTF-8 copy of the message, so what() returns a lasting pointer.
 */
#include "Exceptions.h"

RuntimeException::RuntimeException(QString message, int errorNumber)
    : mMessage(std::move(message))
    , mErrorNumber(errorNumber)
    , mUtf8(mMessage.toStdString())
{
}
