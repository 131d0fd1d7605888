#pragma once

// On the local bus: a user has logged in.
class UserLoggedInEvent {
};
