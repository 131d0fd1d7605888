#pragma once

#include "backend/auth/zd_login_dialog_state.h"

#include <functional>

class QWidget;

// What the login dialog's state takes from the window, for the dialog widget that owns the state:
// the back-end client's texts provided above the dialog, looked up at each use (so a change of
// language between a submit and its answer is followed), and the language model's locale for the
// reset request. The dialog must outlive the state (it owns it). The widget adds how it shows the
// red snack bar; Qt's inputs keep no autofill context, so there is nothing to end after a login.
namespace LoginDialogEnvironment {

ZDLoginDialogState::Environment of(QWidget *dialog, std::function<void(const QString &message)> showSnackBar);

}  // namespace LoginDialogEnvironment
