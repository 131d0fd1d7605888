#pragma once

#include "zd_package_version_check.h"

#include "foundation/widgets/frame_element.h"

#include "foundation/versions/zd_build_version.h"

#include <QWidget>

class BlinkText;
class ZDInkWell;
class ZDText;

// The newer-version notice behind the build-version line. Five seconds after it is placed (and
// after each change of the provided ZDBuildVersion) it runs the newer-version check
// (ZDPackageVersionCheck) for the provided record, or the default one; when a newer version with
// an installer for this computer exists it shows " • " and a blinking link "Download <version>"
// in grey at 12 pixels, which opens the package page. It shows nothing until then, and keeps the
// link once shown. Destroying it cancels a pending check and drops a late answer.
class ZDPackageVersion : public QWidget, public FrameElement {
    Q_OBJECT

public:
    static constexpr unsigned kGrey = 0xFF9E9E9E;
    static constexpr unsigned kRed = 0xFFED2E1C;
    static constexpr int kTextSize = 12;

    explicit ZDPackageVersion(QWidget *parent = nullptr);
    explicit ZDPackageVersion(ZDPackageVersionCheck::Environment environment, QWidget *parent = nullptr);

    ZDPackageVersionCheck *check() const { return m_check; }
    // The link shown, or null.
    BlinkText *link() const { return m_link; }
    ZDInkWell *linkButton() const { return m_linkButton; }
    const std::optional<QString> &downloadAddress() const { return m_check->downloadAddress(); }

    // The record the check uses: the provided one, else the default.
    ZDBuildVersion buildVersion();

    QWidget *frameWidget() override { return this; }
    // The provided record was replaced: another check for the record provided now.
    void didChangeDependencies() override;

protected:
    bool event(QEvent *event) override;
    void performRebuild() override {}

private:
    void offer(const QString &address, const QString &label);

    ZDPackageVersionCheck *m_check;
    ZDText *m_dot = nullptr;
    BlinkText *m_link = nullptr;
    ZDInkWell *m_linkButton = nullptr;
    bool m_placed = false;
};
