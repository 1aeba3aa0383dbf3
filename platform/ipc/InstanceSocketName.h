#pragma once
// The local socket by which the running main program makes itself known: a second start of the
// main program forwards its file over it, and the update program waits for it to disappear before
// it replaces program files. Both sides take the name from here so they always meet.
//
// The socket lies in the user's own runtime folder ($XDG_RUNTIME_DIR, private to the user), or
// in the temporary folder with the user id in its name when there is none, so that every user
// has their own instance and nobody can answer in another user's place.
#include <string>

// The full path to give QLocalServer::listen and QLocalSocket::connectToServer. $ZARVO_INSTANCE_SOCKET,
// when set, names the path instead (tests and side-by-side installs).
std::string InstanceSocketName();
