function seq = folder_truth(seq, folder, box, stream)
% seq with the boxes of folder/groundtruth_rect.txt, when there is one, as
% its truth, and its first line as the initial box unless box is given. A
% fault in the file closes the stream before it is reported.
truth = fullfile(folder, 'groundtruth_rect.txt');
if exist(truth, 'file') == 2
  try
    seq.truth = readtruth(truth);
  catch err
    stream.close();
    rethrow(err);
  end
  if isempty(box)
    % The first line is the initial box: its faults name the file.
    try
      seq.box = checkbox(seq.truth(1, :), seq.size);
    catch err
      stream.close();
      error('colourpf:truth', '%s (the first line of %s)', err.message, truth);
    end
  end
end
end
