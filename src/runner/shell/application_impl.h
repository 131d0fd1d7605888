#pragma once

#include "foundation/application/i_application.h"

// The shell's base of the application object: the two preference operations over ZDPreferences.
// The host derives from it and adds doAuthenticate. A key whose value must not live in the
// preference file (a secret) is routed elsewhere by overriding setCookie/getCookie for that key.
class ApplicationImpl : public IApplication {
public:
    // The text under the key, "" when absent. A store that cannot be read fails the future.
    QFuture<QString> getCookie(const QString &key) override;
    // Finishes once the store has written the value; fails with PreferenceStoreException when the
    // store cannot be written.
    QFuture<void> setCookie(const QString &key, const QString &value) override;
};
