#pragma once

// On the local bus: the user has logged out.
class UserLoggedOutEvent {
};
