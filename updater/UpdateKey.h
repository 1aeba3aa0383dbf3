#pragma once
// The maker's public key that every update manifest must be signed with. Its private key is kept
// by whoever publishes updates (see tools/SignManifest.cpp), never with the program.
#include "updater/UpdateCrypto.h"

UpdateCrypto::PublicKey ShippedUpdateKey();
