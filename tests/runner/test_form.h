#pragma once

#include "qt_printers.h"

#include "runner/shell/form_parameters_provider.h"

#include "foundation/json/json_value.h"

#include <functional>
#include <optional>
#include <vector>

// A form state with a sheet, a flag and a switch for its validity. Its login name is set by the
// test, not taken from the environment.
class TestForm : public FormParametersProvider {
public:
    bool valid = true;
    QString sheet = QStringLiteral("Blad1");
    bool dryRun = true;
    int members = 3;  // how many members toJson gives
    int validations = 0;
    std::optional<QString> login = QStringLiteral("u1");
    QList<JsonObject> restored;

    // Start's preparation is answered at once, or kept in heldStarts while holdStart is set.
    bool holdStart = false;
    std::vector<std::function<void(bool)>> heldStarts;
    void doPrepareStart(QWidget *context, std::function<void(bool)> proceed) override
    {
        if (holdStart)
            heldStarts.push_back(std::move(proceed));
        else
            FormParametersProvider::doPrepareStart(context, std::move(proceed));
    }

    bool doValidate(QWidget *) override
    {
        ++validations;
        return valid;
    }

    JsonObject toJson() const override
    {
        JsonObject map;
        if (members > 0)
            map.set(QStringLiteral("file"), file() ? JsonValue(*file()) : JsonValue());
        if (members > 1)
            map.set(QStringLiteral("sheet"), sheet);
        if (members > 2)
            map.set(QStringLiteral("dry-run"), dryRun);
        return map;
    }

    void fromJson(const JsonObject &map) override
    {
        if (map.containsKey(QStringLiteral("fail")))
            throw std::runtime_error("the stored values are not acceptable");
        restored.append(map);
        if (map.containsKey(QStringLiteral("sheet")))
            sheet = map.getString(QStringLiteral("sheet"));
    }

protected:
    std::optional<QString> loginName() const override
    {
        if (!login || login->isEmpty())
            return std::nullopt;
        return login;
    }
};
