#pragma once

#include "controls/base/zd_kit_widget.h"

#include "foundation/versions/zd_build_version.h"

class ZDPackageVersion;
class ZDText;

// The footer's grey line of the provided build record (the default record when none is
// provided): build stamp, revision and version joined by " • " at 12 pixels, followed by the
// newer-version notice. It follows a change of the provided record.
class ZDBuildVersionText : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    explicit ZDBuildVersionText(QWidget *parent = nullptr);
    // With the newer-version notice given (tests pass one with their own environment).
    ZDBuildVersionText(ZDPackageVersion *packageVersion, QWidget *parent = nullptr);

    QString line() const;
    ZDPackageVersion *packageVersion() const { return m_packageVersion; }

protected:
    void rebuild() override;
    bool event(QEvent *event) override;

private:
    ZDText *m_text;
    ZDPackageVersion *m_packageVersion;
};
