/*
 * Fills a KorvelStore with a fixed demo data set: two customers, one login user tied to the first,
 * and seven file records. Each record is written here as JSON text and stored in the compact form
 * that compact() gives. That way the stored bytes do not depend on the spacing of the literals,
 * and keys keep the order written. The file helper ties every file to customerRid.
 */
#include "demo_data.h"

#include "korvel_store.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace DemoData {

namespace {

// Records are kept in the compact form that a JSON writer gives, key order as written here.
std::string compact(const char *text) { return nlohmann::ordered_json::parse(text).dump(); }

// Adds one file record owned by customerRid. Pass std::nullopt as fragment for a file that has no
// folder.
void file(KorvelStore &store, const std::string &rid, const std::string &name,
          const std::optional<std::string> &fragment, const char *record)
{
    store.addFile(rid, customerRid, name, fragment, compact(record));
}

}  // namespace

void load(KorvelStore &store)
{
    // customerRid is the customer the user below and every file record point to. The second
    // customer has no user and no files.
    store.addCustomer(customerRid, "Norvo",
                      compact(R"({"@rid":"#21:0","@class":"Customer","name":"Norvo","city":"Zwolle"})"));
    store.addCustomer("#21:1", "Oskeldam",
                      compact(R"({"@rid":"#21:1","@class":"Customer","name":"Oskeldam"})"));
    store.addUser(userRid, userName, email, password, customerRid);

    // Three records share the name 100200.pdf, with different folders, formats and limits, so that
    // one name has several file records.
    file(store, "#30:0", "100200.pdf", "/Shop/Norvo/Folders/",
         R"({"@rid":"#30:0","@class":"File","name":"100200.pdf","shop_order_amount_limit":10,
             "media_land":"NL","media_formaat":"A4","media_omschrijving":"Folder zomer"})");
    file(store, "#30:1", "100200.pdf", "/Shop/Norvo/Folders/Extra/",
         R"({"@rid":"#30:1","@class":"File","name":"100200.pdf","shop_order_amount_limit":10,
             "media_land":"NL","media_formaat":"A5","media_omschrijving":"Folder zomer – extra"})");
    file(store, "#30:2", "100200.pdf", "/Archive/Norvo/2023/",
         R"({"@rid":"#30:2","@class":"File","name":"100200.pdf","shop_order_amount_limit":5,
             "media_land":"NL","media_formaat":"A4","media_omschrijving":"Folder zomer 2023"})");
    file(store, "#30:3", "100300.pdf", "/Shop/Norvo/Posters/",
         R"({"@rid":"#30:3","@class":"File","@version":7,"name":"100300.pdf","shop_order_amount_limit":25,
             "price":12.5,"weight":1.0,"tags":["poster","groot"],
             "meta":{"created":"2023-04-01T10:00:00.000Z","counts":[1,2.5,{"x":null,"ok":true}]},
             "media_land":"BE","media_formaat":"A1","media_omschrijving":"Affiche Brussel – Ça va"})");
    // This record has no shop_order_amount_limit field.
    file(store, "#30:4", "100400.pdf", "/Shop/Norvo/Cards/",
         R"({"@rid":"#30:4","@class":"File","name":"100400.pdf",
             "media_land":"CH","media_formaat":"A6","media_omschrijving":"Kaart groeten uit Zürich"})");
    // std::nullopt gives this file no path fragment.
    file(store, "#30:5", "100500.pdf", std::nullopt,
         R"({"@rid":"#30:5","@class":"File","name":"100500.pdf","shop_order_amount_limit":3,
             "media_land":"NL","media_formaat":"A3","media_omschrijving":"Zonder map"})");
    file(store, "#30:6", "100600.pdf", "/Shop/Norvo/Flyers/",
         R"({"@rid":"#30:6","@class":"File","name":"100600.pdf","shop_order_amount_limit":40,
             "media_land":"DK","media_formaat":"DL","media_omschrijving":"Flyer Ærø – Øresund ½ €"})");
}

}  // namespace DemoData
