/*
 * Keeps the message together with its UTF-8 bytes, which what() returns for as long as the
 * exception lives.
 */
#include "local_service_not_present_exception.h"

LocalServiceNotPresentException::LocalServiceNotPresentException(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}
