# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PkgConfig REQUIRED)

if(TIPTOE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIPTOE_BENCH)
  find_package(benchmark REQUIRED)
endif()
