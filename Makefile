# The commands of the README.
.PHONY: run test package

# Everything cmake --install installs is built, so that the program finds
# its data from any folder and an install after this works.
run:
	scripts/setup
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j2 --target programs
	build/borvik examples/b-1.csv

test:
	scripts/setup
	scripts/test

# The Debian package, build/borvik_VERSION_ARCH.deb.
package:
	scripts/setup
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j2 --target programs
	cd build && cpack -G DEB
