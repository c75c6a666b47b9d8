# Read by cpack when it starts: the generators take their times from SOURCE_DATE_EPOCH, so that
# the same inputs give the same package bytes.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_VARNOK_RELEASE_EPOCH})
