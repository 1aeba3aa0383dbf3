#pragma once
// The local socket by which the running main program makes itself known: a second start of the
// main program forwards its file over it, and the update program waits for it to disappear before
// it replaces program files. Both sides take the name from here so they always meet.
//
// Whoever can listen on the socket receives the paths a second start forwards and decides whether
// a start or an update goes ahead; whoever can connect can make the running program open files.
// So the socket lies in a folder only the user can enter: the user's own runtime folder
// ($XDG_RUNTIME_DIR, when it is private to the user), else a folder "zarvo-<uid>" in the
// temporary folder that the listening side makes with mode 0700. A folder that belongs to another
// user, or is a link, is never used; one of ours that others may enter is closed again before it
// is used. On top of that both ends of every connection check that the other end runs as this
// user (PeerUserIdOf, IsOwnUserId).
#include <optional>
#include <string>

// The full path to give QLocalServer::listen and QLocalSocket::connectToServer. $ZARVO_INSTANCE_SOCKET,
// when set, names the path instead (tests and side-by-side installs); its folder is held to the
// same rules.
std::string InstanceSocketName();

// For the listening side: makes the socket's folder when it is missing (mode 0700), closes a
// folder of ours that others may enter, and refuses, with a reason, a folder that is not a real
// folder or belongs to another user.
bool PrepareInstanceSocketFolder(const std::string& socketPath, std::string* error = nullptr);

// For the connecting side: whether the socket's folder is a real folder of this user that nobody
// else may enter. A socket in any other folder may have been put there by someone else.
bool IsInstanceSocketFolderPrivate(const std::string& socketPath);

// The user id of the process at the other end of a connected local socket; nullopt when the
// system cannot tell.
std::optional<unsigned> PeerUserIdOf(int socketDescriptor);

// Whether a peer's user id is this process's own, the only one the instance socket talks to.
bool IsOwnUserId(unsigned peerUserId);

// Both together: the connected socket's peer runs as this user.
bool IsInstancePeerTrusted(int socketDescriptor);
