# cmake -DSOURCE=<data folder> -DTARGET=<executable's folder> -P CopyDataTree.cmake
# Copies the data tree; files already there with the same time stamp are
# skipped, so an unchanged tree costs nothing.
file(COPY "${SOURCE}/" DESTINATION "${TARGET}"
  PATTERN CMakeLists.txt EXCLUDE
  PATTERN *.cmake EXCLUDE)
