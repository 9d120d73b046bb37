# The 32-bit x86 build (Tarvolin_32), made inside the chroot of scripts/chroot32.sh: Debian's i686 cross
# compiler with the i386 multiarch packages. CMAKE_SYSTEM_NAME stays unset on purpose: the host is still
# Linux and the native tools (moc, the amd64 Qt tools) run as they are.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
