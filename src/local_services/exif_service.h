/*
 * Declares the exiftool check as a singleton reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "exiftool".
class ExifService : public PlainToolService {
public:
    static ExifService &instance();

private:
    ExifService();
};
