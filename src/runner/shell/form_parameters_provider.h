#pragma once

#include "foundation/json/json_object.h"
#include "foundation/state/zd_change_notifier.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

// A chosen file. Each choice is a new value: choosing the same path again counts as a change,
// handing over the value already held does not.
using FormFile = std::shared_ptr<const QString>;
inline FormFile makeFormFile(const QString &path) { return std::make_shared<const QString>(path); }

// The form-state file could not be written (its folder or the file itself).
class FormStateFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The base of a host's form state: the file the form works on, an identity, change notification
// and the form-state file beside the file (its name with the extension "gui"; JSON indented by two
// blanks; the login name between two "/" stored as "<username>"). The host supplies validation
// and the mapping of its values to and from JSON. User-interface thread only.
class FormParametersProvider : public ZDChangeNotifier {
public:
    FormParametersProvider();

    const QString &uuid() const { return m_uuid; }
    const FormFile &file() const { return m_file; }

    // A new value is stored, the form-state file beside it is read (fromJson), and the listeners
    // hear of it. A form-state file that cannot be read or restored is reported as an error line
    // of the form (FormErrorEvent on the event bus in the service locator) and never thrown.
    virtual void setFile(FormFile file);
    // A new identity; forgets the file (and notifies) when one is held.
    void clear();

    // Writes the form-state file of the held file when toJson() gives two members or more.
    // Throws FormStateFileException when the folder or the file cannot be written; an earlier
    // file is then left as it was.
    void doWriteToGuiJson();

    // Start asks this before doValidate: the form brings itself up to date with its file (a file
    // changed since it was read is read again) and then answers proceed(true), after which Start
    // validates, or proceed(false) when it has reported why nothing can run. The answer comes once,
    // at once or later on this thread, and never after the form is gone. The base answers true at
    // once.
    virtual void doPrepareStart(QWidget *context, std::function<void(bool proceed)> proceed);
    // Whether the form can run; context is the asking place in the window.
    virtual bool doValidate(QWidget *context) = 0;
    virtual JsonObject toJson() const = 0;
    // May throw when the stored values are not acceptable.
    virtual void fromJson(const JsonObject &map) = 0;

    // The form-state file of a file: the name's last extension replaced by "gui".
    static QString guiFileOf(const QString &file);

protected:
    // The login name that stands for "<username>": PlatformUtil::username(); an empty name
    // counts as unknown, and then nothing is replaced either way.
    virtual std::optional<QString> loginName() const;
    // Where a failure to restore the form-state file goes.
    virtual void reportReadFailure(const QString &message);

private:
    void readFromGuiJson();

    QString m_uuid;
    FormFile m_file;
};
