#pragma once
// The doctor's texts in both interface languages, as templates with {0}, {1}, ... for the
// values of each finding.

#include <string>
#include <vector>

#include "doctor/serial_doctor.h"

namespace fw::doctor {

struct FindingTexts {
    FindingId id;
    bool problem;
    const char* text[2];  // by LanguageIndex
    const char* fix[2];
};

const FindingTexts& TextsOf(FindingId id);

// The small words the lines are built from, by LanguageIndex.
struct DoctorWords {
    const char* ok;
    const char* problem;
    const char* fix;
    const char* driver;
    const char* stableName;
    const char* usbSerial;
    const char* usbModem;
    const char* builtinPort;
    const char* asRoot;
    const char* asOwner;
    const char* throughAcl;
    const char* asGroupMember;
    const char* noProblem;
    const char* problemsFound;  // "{0} problem(s) found."
};
const DoctorWords& Words(Language language);

std::string Render(const char* pattern, const std::vector<std::string>& values);

}  // namespace fw::doctor
