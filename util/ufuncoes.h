// The client's small routines on documents, fixed-width fields, dates, codes, paths and pages.
#pragma once
#include "Caminhos.h"
#include "CamposFixos.h"
#include "Codigo.h"
#include "Datas.h"
#include "Documentos.h"
#include "Varredura.h"
