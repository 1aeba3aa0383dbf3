#pragma once
// Which of the elements that carry one name defines the part of that name: the parts list takes the
// part's type and ratings from it and offers first the wiring kind that is it, on every build of
// the list. A name is carried by a device and by the contacts that follow it (a contactor's coil,
// its main contact and its auxiliary contacts), drawn in any order, on any page.
class CElectricObj;

// Whether the element defines its part better than the other namesake: the device itself (a coil,
// a heater, a motor, a unit) before any contact that follows it by name; of two contacts, one that
// tells its device's family (a timer's, a thermal relay's, a contactor's main contact) before a
// plain relay contact, which any coil's name may carry; then the one with more terminals (the main
// contacts drawn as one symbol before an auxiliary contact). Of equals, the one met first stays.
bool DefinesPartBetter(const CElectricObj& element, const CElectricObj& other);
