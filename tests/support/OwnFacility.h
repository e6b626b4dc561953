#pragma once

// The facility a test's terminal belongs to. A facility keeps its room side (room-nights, rooms,
// types) under its index and everything else (headers, sales, payments, invoices, history, the
// reception counter) under its code. The suites that read or write by facility run on own code 0
// and 1 (the index 0 both times), alone in the data file and beside a second facility whose
// rows a wrong key would reach.

#include <gtest/gtest.h>

#include <string>

// Names the instances of a suite run on own facility code 0 and 1 "Code0" and "Code1".
std::string ownFacilityName(const ::testing::TestParamInfo<int> &info);

// This process becomes a terminal of own facility code `code`, the facility's index 0. The seeded
// or sample inn is written under code 0: under another code its headers, sales lines, payment
// lines, invoices, history and reception counter move to that code, while its room-nights and
// rooms stay under index 0, as a PC of a facility whose code is not its index keeps them.
void ownFacility(int code);

// A data file of one or two facilities, the own one of code `code`.
struct FacilityCase
{
    int code;
    bool second;
};

inline const FacilityCase kFacilityCases[] = {{0, false}, {1, false}, {0, true}, {1, true}};

// "Code0", "Code1", "Code0TwoFacilities", "Code1TwoFacilities".
std::string facilityCaseName(const ::testing::TestParamInfo<FacilityCase> &info);

// The code of the second facility of a file whose own facility has `ownCode`: the other of 0 and
// 1, so that each facility's code is the other's index.
constexpr int otherFacilityCode(int ownCode)
{
    return ownCode == 0 ? 1 : 0;
}

// The index of the second facility.
constexpr int otherFacilityIndex = 1;

// Adds the second facility ("別館", code otherFacilityCode(ownCode), index 1) to the facility
// table and gives it the own facility's rooms and types under its index, their short names and
// names marked "別" in front.
void secondFacility(int ownCode);

// Runs ownFacility() and, for a case of two facilities, secondFacility().
void facilityCase(const FacilityCase &c);
