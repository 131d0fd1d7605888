#pragma once

#include <string>

class KorvelSim;

// Loads the stand-in's customers, users, file records and keyed faults from a JSON seed:
//
// {
//   "customers": [{"rid": "#21:0", "name": "Norvo", "record": {...}}],
//   "users":     [{"rid": "#5:0", "name": "demo", "email": "...", "password": "...", "customer": "#21:0"}],
//   "files":     [{"rid": "#30:0", "customer": "#21:0", "name": "100100.pdf",
//                  "pathFragment": "/Shop/Norvo/", "record": {...}}],
//   "faults":    [{"address": "zd.file.persister.save", "key": "#30:9", "fault": "errorReply"}]
// }
//
// Every list is optional. A customer's "record" defaults to {"@rid": rid, "name": name} and is
// stored as given otherwise (a record without "@rid" is allowed). A file's "pathFragment" may be
// null or missing (the back end knows no folder); its "record" gets "@rid" first when it has
// none, and a different "@rid" is an error. A fault is one of "errorReply", "html500",
// "dropConnection", "hold", "delay" (with "delayMs") and "reply" (with "status", "contentType",
// "body"), keyed by the address's key parameter (see SimGatewayRequest::keyParameter); with
// "passFirst": n the first n matching requests are answered normally.
//
// The whole seed is checked before anything is stored: a seed with a fault throws
// std::runtime_error naming the place ("files[3].record: ...") and changes nothing. Unknown
// members are errors, so that a misspelt one is not silently ignored.
namespace SimSeed {
void loadFile(KorvelSim &sim, const std::string &path);
void loadText(KorvelSim &sim, const std::string &text, const std::string &origin = "seed");
}
