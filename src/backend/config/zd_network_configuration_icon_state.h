#pragma once

#include <QString>

class MailQueueEvent;
class UserLoggedInEvent;
class UserLoggedOutEvent;
class ZDUserModel;

// What the footer's network configuration icon knows and follows, without its widget: the
// tooltip with the back end's two addresses, and its subscriptions on the registered
// LocalEventBus. Created, it follows logins and logouts; between a login and a logout it also
// follows the mail queue. Destroyed, it ends all three subscriptions. User-interface thread only;
// traces into the logger "ZDNetworkConfigurationIcon".
class ZDNetworkConfigurationIconState {
public:
    ZDNetworkConfigurationIconState();
    ~ZDNetworkConfigurationIconState();
    ZDNetworkConfigurationIconState(const ZDNetworkConfigurationIconState &) = delete;
    ZDNetworkConfigurationIconState &operator=(const ZDNetworkConfigurationIconState &) = delete;

    // "Web-services: " and the REST address, a line feed, "Vert.x eventbus: " and the socket
    // address up to its first "?" (so never the session id), both read from the IConfiguration
    // registered now. Throws std::logic_error without a registered IConfiguration and ZDUserModel.
    static QString tooltipText();

    // The icon's provided values changed (also right after it was created): with a provided user
    // model whose user is logged in, it starts following the mail queue. nullptr: none provided.
    void didChangeDependencies(const ZDUserModel *providedUser);
    // A long press on the icon; only traced.
    void onLongPress();

    bool isFollowingMailQueue() const { return m_followingMailQueue; }

private:
    void startListening();
    void stopListening();
    void EB_UserLoggedIn(const UserLoggedInEvent &event);
    void EB_UserLoggedOut(const UserLoggedOutEvent &event);
    void EB_MailQueue(const MailQueueEvent &event);

    bool m_followingMailQueue = false;
};
