# Readers of the ground floor.
quorvi_fuzz_target(phone_number_normalizer SOURCES phone_number_normalizer_fuzz.cpp)
