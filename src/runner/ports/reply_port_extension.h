#pragma once

#include "reply_port.h"
#include "runner/failure/failure.h"

#include <QString>

// The sending operations of a reply port. Each sends one message, except sendException.
namespace ReplyPortExtension {

void sendError(const ReplyPort &port, const QString &text, bool bold = false);
void sendWarning(const ReplyPort &port, const QString &text, bool bold = false);
// Always bold: the stages' titles.
void sendInfo(const ReplyPort &port, const QString &text);
void sendBreadCrumb(const ReplyPort &port, const QString &text);
// The stage bar (not secondary).
void sendProgress(const ReplyPort &port, int value, int total);
// An error, or an exception that carries a stack, goes as one ExceptionEvent; anything else as the
// lines of its text form, each through sendError (not bold).
void sendException(const ReplyPort &port, const Failure &failure);

}  // namespace ReplyPortExtension
