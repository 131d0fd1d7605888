/*
 * Builds the fixed SimFault values: delay alone passes its milliseconds, html500 sets status 500,
 * and the rest use status 200.
 */
#include "sim_fault.h"

SimFault SimFault::errorReply() { return SimFault{Kind::ErrorReply, 0, 200, {}, {}}; }
SimFault SimFault::html500() { return SimFault{Kind::Html500, 0, 500, {}, {}}; }
SimFault SimFault::dropConnection() { return SimFault{Kind::DropConnection, 0, 200, {}, {}}; }
SimFault SimFault::closeUnanswered() { return SimFault{Kind::CloseUnanswered, 0, 200, {}, {}}; }
SimFault SimFault::delay(int ms) { return SimFault{Kind::Delay, ms, 200, {}, {}}; }
SimFault SimFault::hold() { return SimFault{Kind::Hold, 0, 200, {}, {}}; }

// Here the caller sets the status, content type and body.
SimFault SimFault::reply(int status, std::string contentType, std::string body)
{
    return SimFault{Kind::Reply, 0, status, std::move(contentType), std::move(body)};
}
