// Fixed word lists from which the texts of a synthetic company are composed: part names,
// the subjects that name codes, vendors, payers and months.
#pragma once

#include <string>
#include <vector>

struct Subject {
    std::string name;   // "Parks and Recreation"
    std::string brief;  // "Parks"
};

const std::vector<std::string>& OtherPartNames();
const std::vector<std::string>& DerivedPartNames();
const std::vector<std::string>& RollupNames();
const std::vector<Subject>& Subjects();
const std::vector<std::string>& Vendors();
const std::vector<std::string>& Payers();
const std::vector<std::string>& MonthNames();
