#include "uri_reference.h"

// Reads the kept text leniently in TolerantMode, leaving m_text unchanged.
QUrl UriReference::url() const { return QUrl(m_text, QUrl::TolerantMode); }
