// The wildcard matcher of the filter and of file find.
#pragma once

// True when name matches pattern: '?' and '.' any one character, '*' up to the first
// occurrence of the next pattern character, [a-z] sets, '\' a literal, a leading '^'
// ignored, '$' never matches. The caller lower-cases the name; the pattern is used as typed.
bool MatchPattern(const char* pattern, const char* name);
