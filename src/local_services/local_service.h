#pragma once

#include <QString>

// What a host application can require of the machine, in index order.
enum class LocalService {
    brew,
    crash,
    exif,
    fileToPreview,
    fileToThumbnail,
    fontInfo,
    imageInfo,
    imagesToMovie,
    stowbayMount,
    pdfCustomColors,
    pdfInfo,
    pdfToJpg,
    pdfToImage,
    pdfToText,
    pngOptimize,
    removeBackground,
    spreadsheet,
    sqlQuery,
    cpuArchitecture,
};

// "LocalService." and the value's name.
QString toString(LocalService service);
