// Names of the cases of parameterised tests, as gtest lists them and ctest runs them: the same in
// every build and saying what each case is, so that `ctest -R` and `--rerun-failed` can name one.
// gtest allows letters, digits and '_' in them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

namespace pinarki::test {

// A table row's own Name field.
struct TCaseName {
    template <typename TCase>
    std::string operator()(const testing::TestParamInfo<TCase>& row) const {
        return std::string(row.param.Name);
    }
};

// A row of a table crossed with thread counts: its name, then the count ("Race" on 4: "Race4").
struct TCaseNameAndThreads {
    template <typename TCase>
    std::string operator()(const testing::TestParamInfo<std::tuple<TCase, int>>& row) const {
        return std::string(std::get<0>(row.param).Name) + std::to_string(std::get<1>(row.param));
    }
};

// A move or a square pair "c1-e1" as c1_e1.
inline std::string MoveName(std::string_view move) {
    std::string name(move);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

}  // namespace pinarki::test
