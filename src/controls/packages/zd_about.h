#pragma once

#include "controls/buttons/zd_ink_well.h"

#include <QPointer>

#include <QMessageBox>

// The firm's logo, 22 pixels wide, as the footer's button to the About dialog. Its tooltip is
// "About " and the title (Dutch "Over "), in the window's language. A tap opens the toolkit's
// About dialog (QMessageBox) for the provided build record (the default record when none is
// provided): the title, the build stamp and revision as the version, the logo 95 pixels wide and
// the legal line "© <build year> <legal name>"; its "View licenses" button shows the licence
// page: the entries of ZDLicenseRegistry and a button to Qt's own licence box (Qt's box alone
// while nothing is registered). Traces go to the logger "ZDAbout".
class ZDAbout : public ZDInkWell {
    Q_OBJECT

public:
    static constexpr int kLogoWidth = 22;
    static constexpr int kDialogLogoWidth = 95;

    explicit ZDAbout(QString title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    void setTitle(QString title) { m_title = std::move(title); }
    // The tooltip in the window's language (throws without provided localisations).
    QString tooltipText();
    // The legal name of the build (a build setting).
    static QString legalName();
    // The dialog opened by the last tap, while it is open.
    QMessageBox *dialog() const { return m_dialog; }

    // What a tap does: opens the About dialog (not modal for the event loop; deleted on close).
    QMessageBox *ON_Tap();

private:
    QString m_title;
    QPointer<QMessageBox> m_dialog;
};
