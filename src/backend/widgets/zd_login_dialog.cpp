/*
 * Hosts the login dialog's two faces and binds them to one ZDLoginDialogState. The constructor
 * creates the state and turns each state notification into a build request. The first
 * performRebuild builds both faces, and each later one switches the shown face when the state's
 * flag changes, then refreshes the busy look and RESTORE's enabled state. Inputs write every edit
 * straight into the state and submits call its methods, so the widgets keep no data of their own;
 * on a face switch the inputs are refilled from the state.
 */
#include "zd_login_dialog.h"

#include "korvel_localizations.h"
#include "login_dialog_environment.h"
#include "zd_email_input.h"
#include "zd_flat_button.h"
#include "zd_password_input.h"

#include "backend/config/zd_desktop_configuration_model.h"
#include "controls/base/zd_focus_group.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/dialog/zd_dialog.h"
#include "controls/dialog/zd_dialog_body.h"
#include "controls/dialog/zd_dialog_colors.h"
#include "controls/dialog/zd_dialog_footer.h"
#include "controls/dialog/zd_dialog_header.h"
#include "controls/inputs/zd_text_input.h"
#include "controls/text/zd_locale_picker.h"
#include "controls/theme/theme_scope.h"
#include "foundation/widgets/zd_provider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// What the body's column and the footer's row take: the card's width within the bars' padding.
constexpr int kInnerWidth = static_cast<int>(ZDLoginDialog::kWidth) - 2 * ZDDialogBody::kPadding;

// A fixed-width, gapless vertical stack; adding the children to its layout reparents them into it.
QWidget *column(const QList<QWidget *> &children)
{
    auto *widget = new QWidget;
    widget->setFixedWidth(kInnerWidth);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *child : children)
        layout->addWidget(child);
    return widget;
}

// The first child at the left, the last one at the right end.
QWidget *spreadRow(QWidget *start, QWidget *end)
{
    auto *widget = new QWidget;
    widget->setFixedWidth(kInnerWidth);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(start, 0, Qt::AlignVCenter);
    // The stretch takes all spare width, pushing the two ends apart.
    layout->addStretch(1);
    layout->addWidget(end, 0, Qt::AlignVCenter);
    return widget;
}

// What the flat buttons stand on: the footer's or the body's colour of the dialog's theme.
std::function<QColor()> footerOf(QWidget *dialog)
{
    // Returned as a function so the colour is read from the theme in scope at each use, not fixed
    // at build time.
    return [dialog] { return ZDDialogColors::of(*ThemeScope::of(dialog)).footerBackground; };
}
std::function<QColor()> bodyOf(QWidget *dialog)
{
    return [dialog] { return ZDDialogColors::of(*ThemeScope::of(dialog)).bodyBackground; };
}

// Writes only on a difference, because QLineEdit::setText also moves the cursor to the end and
// clears the undo history; an input already showing the state's text is left as it is.
void showText(ZDTextInput *input, const QString &text)
{
    if (input->text() != text)
        input->lineEdit()->setText(text);
}

}  // namespace

ZDLoginDialog::ZDLoginDialog(ShowSnackBar showSnackBar, Options options, QWidget *parent)
    : QWidget(parent), m_showSnackBar(std::move(showSnackBar))
{
    setObjectName(QStringLiteral("zdLoginDialog"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The state gets a function that adds the dialog as context and does nothing when no snack-bar
    // handler was given.
    ZDLoginDialogState::Environment environment = LoginDialogEnvironment::of(this, [this](const QString &message) {
        if (m_showSnackBar)
            m_showSnackBar(this, message);
    });
    // The test timer and delay replace the defaults before the environment is moved into the
    // state.
    environment.startTimer = std::move(options.startTimer);
    environment.requestDelay = options.requestDelay;
    m_state = std::make_unique<ZDLoginDialogState>(std::move(environment));
    // A state change only requests a build; the widgets themselves are updated in performRebuild.
    m_listener = m_state->addListener([this] { markNeedsBuild(); });
    // Nothing is built here: the faces need the providers above the dialog, which the first build
    // can reach.
    markNeedsBuild();
}

ZDLoginDialog::~ZDLoginDialog()
{
    // The state goes first: it cancels its delay and aborts a request in flight, whose answer would
    // otherwise reach the widgets below.
    m_state->removeListener(m_listener);
    m_state.reset();
}

ZDDialog *ZDLoginDialog::currentFace() const
{
    // m_basic is set only by build, so before the first build there is no face to return.
    if (!m_basic)
        return nullptr;
    return m_state->isPasswordForgotten() ? m_forgotten : m_basic;
}

const KorvelText &ZDLoginDialog::texts() { return KorvelLocalizations::of(this); }

void ZDLoginDialog::performRebuild()
{
    // Both faces are built together, once, on the first rebuild.
    if (!m_basic)
        build();
    const bool forgotten = m_state->isPasswordForgotten();
    // m_shownFace starts empty, so the first rebuild always shows a face; later ones switch only
    // when the state's flag flips.
    if (m_shownFace != forgotten)
        showFace(forgotten);
    // Only the visible face shows busy; showFace clears it on the face being hidden.
    currentFace()->setBusy(m_state->isBusy());
    m_restore->setDisabled(!m_state->isRestoreEnabled());
}

void ZDLoginDialog::build()
{
    m_basic = buildBasicFace();
    m_forgotten = buildPasswordForgottenFace();
    layout()->addWidget(m_basic);
    layout()->addWidget(m_forgotten);
    m_forgotten->hide();
}

ZDDialog *ZDLoginDialog::buildBasicFace()
{
    // Label and hint are computed from the current texts on each call; the hint is the label in
    // lower case.
    m_userName = new ZDTextInput(m_state->userName(), [this] { return texts().username(); },
                                 [this] { return texts().username().toLower(); });
    m_userName->setAutofillHints({QStringLiteral("username")});
    // Each edit is stored in the state at once, so a submit and the other face both see it.
    m_userName->setOnChanged([this](const QString &text) { m_state->setUserName(text); });
    m_userName->setOnSubmitted([this] { submitLogin(); });

    m_password = new ZDPasswordInput(
        m_state->password(), [this] { return texts().password(); }, [this] { return texts().password().toLower(); },
        [this](const QString &text) { m_state->setPassword(text); }, {QStringLiteral("password")},
        [this] { submitLogin(); });

    m_forgotPassword = new ZDFlatButton([this] { m_state->openPasswordForgotten(); },
                                        {.label = [this] { return texts().forgotPassword(); }, .italic = true,
                                         .fontSize = 12.0, .backdrop = bodyOf(this)});
    auto *forgotRow = new QWidget;
    auto *forgotLayout = new QHBoxLayout(forgotRow);
    forgotLayout->setContentsMargins(0, 0, 0, 0);
    forgotLayout->addStretch(1);
    forgotLayout->addWidget(m_forgotPassword);

    m_localePicker = new ZDLocalePicker(false, QStringLiteral("userlocale"));
    m_login = new ZDFlatButton([this] { submitLogin(); },
                               {.label = [this] { return texts().login(); }, .uppercase = true, .backdrop = footerOf(this)});

    auto *body = new ZDDialogBody({new ZDFocusGroup(column({m_userName, m_password, forgotRow}))});
    auto *face = new ZDDialog(kWidth, kBasicHeight, new ZDDialogHeader([this] { return texts().login(); }), body,
                              new ZDDialogFooter({spreadRow(m_localePicker, m_login)}));
    face->setObjectName(QStringLiteral("zdLoginDialogBasic"));
    return face;
}

ZDDialog *ZDLoginDialog::buildPasswordForgottenFace()
{
    // Bound to the same state field as the basic face's user name; showFace copies it across on
    // each switch.
    m_restoreUserName = new ZDTextInput(m_state->userName(), [this] { return texts().username(); },
                                        [this] { return texts().username().toLower(); });
    m_restoreUserName->setOnChanged([this](const QString &text) { m_state->setUserName(text); });
    m_restoreUserName->setOnSubmitted([this] { m_state->submitRestore(); });

    m_email = new ZDEmailInput(
        m_state->email(), [this] { return texts().email(); }, [this] { return texts().email().toLower(); },
        [this](const QString &text) { m_state->setEmail(text); }, [this] { m_state->submitRestore(); });

    m_cancel = new ZDIconButton(ZDIcons::close, [this] { m_state->cancelRestore(); },
                                {.label = [this] { return texts().cancel(); }});
    // Starts with the state's current enablement; performRebuild keeps it in step afterwards.
    m_restore = new ZDFlatButton([this] { m_state->submitRestore(); },
                                 {.label = [this] { return texts().restore(); }, .uppercase = true,
                                  .disabled = !m_state->isRestoreEnabled(), .backdrop = footerOf(this)});

    auto *body = new ZDDialogBody({new ZDFocusGroup(column({m_restoreUserName, m_email}))});
    auto *face = new ZDDialog(kWidth, kPasswordForgottenHeight,
                              new ZDDialogHeader([this] { return texts().restorePassword(); }), body,
                              new ZDDialogFooter({spreadRow(m_cancel, m_restore)}));
    face->setObjectName(QStringLiteral("zdLoginDialogPasswordForgotten"));
    return face;
}

void ZDLoginDialog::submitLogin()
{
    // The configuration model may not be provided above the dialog; whatever maybeOf yields is
    // passed on unchanged.
    m_state->submitLogin(ZDProvider<ZDDesktopConfigurationModel>::maybeOf(this));
}

void ZDLoginDialog::showFace(bool passwordForgotten)
{
    m_shownFace = passwordForgotten;
    ZDDialog *shown = passwordForgotten ? m_forgotten : m_basic;
    ZDDialog *hidden = passwordForgotten ? m_basic : m_forgotten;
    // Clears busy on the face being hidden, so it is not still dimmed when it is shown again.
    hidden->setBusy(false);
    hidden->hide();
    // The typed user name is kept across the faces; the e-mail address is emptied on the way back.
    if (passwordForgotten) {
        showText(m_restoreUserName, m_state->userName());
        showText(m_email, m_state->email());
    } else {
        showText(m_userName, m_state->userName());
        showText(m_password, m_state->password());
    }
    shown->show();
    // Focus moves to the first input only when the dialog is shown in the active window, so a
    // switch in the background takes no focus.
    if (isVisible() && window()->isActiveWindow())
        (passwordForgotten ? static_cast<QWidget *>(m_restoreUserName) : m_userName)->setFocus(Qt::OtherFocusReason);
}
