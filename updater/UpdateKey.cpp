/*
 * Decodes the built-in key; the dereference needs 64 valid hex digits.
 */
#include "updater/UpdateKey.h"

UpdateCrypto::PublicKey ShippedUpdateKey()
{
    // Ed25519, raw 32 bytes.
    return *UpdateCrypto::PublicKeyFromHex("e572fc0737433252276a6797410b71f2689cb8370058c065aaa5aa74b3da38c6");
}
