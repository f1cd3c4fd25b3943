# Where what is slow to fetch or make is kept between builds and checkouts.
if("$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(VELK_CACHE $ENV{HOME}/.cache/velk-setup)
else()
  set(VELK_CACHE $ENV{XDG_CACHE_HOME}/velk-setup)
endif()
