#pragma once

#include <string>

// A misbehaviour switched on for one address of the stand-in. Addresses are the message-bus
// addresses of the REST gateway and "authentication/login", "authentication/reset",
// "api/version" for the plain requests. A fault stays until it is cleared.
struct SimFault {
    enum class Kind {
        ErrorReply,      // {"status":"error",...} with HTTP 200
        Html500,         // an HTML error page with HTTP 500
        DropConnection,  // reply headers, then the connection is closed without a body
        CloseUnanswered, // the request is read whole, then the connection closes without a byte
        Delay,           // the normal answer after delayMs
        Hold,            // no answer until released (or the server stops)
        Reply            // exactly the given status, content type and body
    };

    Kind kind = Kind::ErrorReply;
    int delayMs = 0;
    int status = 200;
    std::string contentType;
    std::string body;

    static SimFault errorReply();
    static SimFault html500();
    static SimFault dropConnection();
    static SimFault closeUnanswered();
    static SimFault delay(int ms);
    static SimFault hold();
    static SimFault reply(int status, std::string contentType, std::string body);
};
