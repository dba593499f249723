#pragma once
// Scheme templates are filled with texts only: every number is formatted and every code mapped
// to its text before it is passed. "%s" takes the next value, "%1:s" the value of that index
// (the next plain "%s" the one after it), "%%" gives "%". Values left over are ignored; a
// directive without a value, or one that does not take text, raises EConvertError and ends
// the build.
#include <initializer_list>
#include <string>
#include <string_view>

std::string fill_template(std::string_view pattern, std::initializer_list<std::string_view> values);
