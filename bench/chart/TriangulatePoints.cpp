// TriangulatePoints.cpp - the scattered-point network of contour charts as a whole process, for
// triangulation_bench.sh: reads points in the text form "2\nN\nx y\n..." from the file named by the first
// argument, triangulates them as a contour chart does (ordering, merging, the network and its check) and
// writes the triangles' point indexes, one triangle a line, to standard output.
#include "chart/threed/Globals3d.h"
#include "chart/threed/XYZNetwork.h"
#include "chart/threed/XYZPoints.h"

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: triangulate_points FILE\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "r");
    if (!in) {
        std::fprintf(stderr, "triangulate_points: cannot open %s\n", argv[1]);
        return 2;
    }
    int dimension = 0;
    long count = 0;
    if (std::fscanf(in, "%d %ld", &dimension, &count) != 2 || dimension != 2 || count < 0) {
        std::fprintf(stderr, "triangulate_points: %s does not start with 2 and a count\n", argv[1]);
        return 2;
    }
    XYZObjectRec object;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (long i = 0; i < count; ++i) {
        XYZPointRec p;
        if (std::fscanf(in, "%lf %lf", &p.x, &p.y) != 2) {
            std::fprintf(stderr, "triangulate_points: point %ld is not two numbers\n", i + 1);
            return 2;
        }
        p.z = 0;
        p.level = 1;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        object.points.push_back(p);
    }
    std::fclose(in);
    AxisX.alpha.value = x0, AxisX.omega.value = x1;
    AxisY.alpha.value = y0, AxisY.omega.value = y1;
    if (object.pointCount() > kXYZMaxPoints) {
        std::fprintf(stderr, "triangulate_points: more than %d points\n", int(kXYZMaxPoints));
        return 1;
    }
    OSErr err = XYZPoints__GetXYOrders(&object);
    object.maxRadius = 1000 * std::max(x1 - x0, y1 - y0) / 2;
    if (err == noErr)
        err = XYZEdges__BuildEdges(&object);
    if (err != noErr) {
        std::fprintf(stderr, "triangulate_points: status %d\n", int(err));
        return 1;
    }
    std::string out;
    long triangles = 0;
    for (size_t i = 0; i < object.edges.size(); ++i) {
        const XYZEdgeRec& e = object.edges[i];
        // Each triangle once: from the edge of its three with the lowest index.
        for (int u = 0; u < 2; ++u) {
            const int32_t e1 = e.end[u].linkA, e2 = e.end[1 - u].linkB;
            if (e1 < 0 || e2 < 0 || size_t(e1) < i || size_t(e2) < i)
                continue;
            const XYZEdgeRec& E1 = object.edges[size_t(e1)];
            const int32_t r = E1.end[0].point == e.end[u].point ? E1.end[1].point : E1.end[0].point;
            out += std::to_string(e.end[u].point) + ' ' + std::to_string(e.end[1 - u].point) + ' ' +
                   std::to_string(r) + '\n';
            ++triangles;
        }
    }
    std::printf("%ld\n%s", triangles, out.c_str());
    return 0;
}
