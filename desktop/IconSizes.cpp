// IconSizes.cpp - icon-sizes: the application's icon drawn at each size desktops look for, at build time.
//
//   icon-sizes ICON.svg OUTPUT-FOLDER NAME SIZE...
//
// writes OUTPUT-FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size (the hicolor theme's layout), each exactly
// SIZE x SIZE pixels with the icon's transparency. Exits 1, naming the file, when the icon cannot be read
// or a picture cannot be written.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon-sizes ICON.svg OUTPUT-FOLDER NAME SIZE...\n");
        return 2;
    }
    const std::string icon = argv[1], folder = argv[2], name = argv[3];
    for (int i = 4; i < argc; i++) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 8 || size > 1024) {
            std::fprintf(stderr, "icon-sizes: %s is not a size from 8 to 1024\n", argv[i]);
            return 2;
        }
        GError* error = nullptr;
        GdkPixbuf* picture = gdk_pixbuf_new_from_file_at_scale(icon.c_str(), int(size), int(size), TRUE, &error);
        if (!picture) {
            std::fprintf(stderr, "icon-sizes: cannot read %s: %s\n", icon.c_str(), error ? error->message : "?");
            return 1;
        }
        if (gdk_pixbuf_get_width(picture) != size || gdk_pixbuf_get_height(picture) != size) {
            std::fprintf(stderr, "icon-sizes: %s is not square (%d x %d at size %ld)\n", icon.c_str(),
                         gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture), size);
            return 1;
        }
        const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        const std::string out = dir + "/" + name + ".png";
        if (g_mkdir_with_parents(dir.c_str(), 0755) != 0
            || !gdk_pixbuf_save(picture, out.c_str(), "png", &error, nullptr)) {
            std::fprintf(stderr, "icon-sizes: cannot write %s: %s\n", out.c_str(), error ? error->message : "?");
            return 1;
        }
        g_object_unref(picture);
    }
    return 0;
}
